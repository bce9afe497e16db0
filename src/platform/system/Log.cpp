/*
 * Sends messages through one logger, built on first use, as "ringland: text" on standard error.
 */
#include "platform/system/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace ringland {
namespace {

spdlog::logger& logger() {
  static spdlog::logger instance = [] {
    spdlog::logger made("ringland", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    made.set_pattern("%n: %v");
    return made;
  }();
  return instance;
}

}  // namespace

void Log::setQuiet(bool quiet) { logger().set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

void Log::write(bool warning, std::string_view line) {
  // The line goes in as finished text, not as a format, so braces in it stay as they are.
  logger().log(warning ? spdlog::level::warn : spdlog::level::info, line);
}

}  // namespace ringland
