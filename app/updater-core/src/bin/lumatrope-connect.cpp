#include <cstdio>

int main() {
  std::fputs("usage: lumatrope-connect [--check]\n", stderr);
  return 2;
}
