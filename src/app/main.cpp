/*
 * Passes the arguments, without the program name, to the parser. A parse error exits with 2 and
 * takes precedence over --help; otherwise run_app gives the status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parse_command_line(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "propwash: %s\n\n%s", parsed.error.c_str(), app::usage_text().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage_text().c_str(), stdout);
    return 0;
  }
  return app::run_app(parsed.options);
}
