#include <cstdio>

int main() {
  std::fputs("usage: lumatrope-update-helper JOURNAL PLAN\n"
             "       lumatrope-update-helper --resume JOURNAL PLAN PARENT_PID\n"
             "       lumatrope-update-helper --version-json\n",
             stderr);
  return 2;
}
