# Every outside library comes from Debian's packages (scripts/deps.sh).
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
if(LT_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LT_BENCH)
  find_package(benchmark REQUIRED)
endif()

# tl::expected ships as a header only; no CMake package on every release.
find_path(LT_EXPECTED_INCLUDE tl/expected.hpp REQUIRED)
add_library(lt_expected INTERFACE)
target_include_directories(lt_expected SYSTEM INTERFACE ${LT_EXPECTED_INCLUDE})

# One imported target per purpose, so a library links only what it uses.
pkg_check_modules(LT_TEXT REQUIRED IMPORTED_TARGET freetype2 harfbuzz fribidi fontconfig icu-uc icu-i18n)
pkg_check_modules(LT_IMAGES REQUIRED IMPORTED_TARGET libpng libjpeg libwebp libtiff-4 OpenEXR)
pkg_check_modules(LT_MEDIA REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample libavfilter)
pkg_check_modules(LT_GPU REQUIRED IMPORTED_TARGET epoxy egl gl)
pkg_check_modules(LT_WINDOW REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(LT_NET REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LT_CRYPTO REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(LT_ZIP REQUIRED IMPORTED_TARGET libzip zlib)
pkg_check_modules(LT_CLIPPER REQUIRED IMPORTED_TARGET polyclipping)
pkg_check_modules(LT_TOML REQUIRED IMPORTED_TARGET tomlplusplus)
find_library(LT_GIF_LIB gif REQUIRED)
