#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: propwash [options]\n");
      return 0;
    }
  }
  std::printf("Propwash\n");
  return 0;
}
