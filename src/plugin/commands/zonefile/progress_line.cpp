/*
 * Draws and erases the progress line. Update redraws at most once every 250 ms, except for the
 * final update, using the injected clock. The elapsed time counts from construction, because
 * start_ is read from the clock there, so the rate covers the line's whole life. Clear erases the
 * line only when one was drawn.
 */
#include "plugin/commands/zonefile/progress_line.h"

#include <cmath>

#include "plugin/i18n/i18n.h"

namespace plugin::commands::zonefile {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(250);

// Rounds to whole seconds. Under an hour it shows minutes and two-digit seconds (990 gives
// 16m30s); from an hour up it drops the seconds (9999 gives 2h46m).
std::string Duration(double seconds) {
    const long long s = std::llround(seconds);
    if (s < 60) return std::to_string(s) + "s";
    if (s < 3600) return std::to_string(s / 60) + "m" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60) + "s";
    return std::to_string(s / 3600) + "h" + (s / 60 % 60 < 10 ? "0" : "") + std::to_string(s / 60 % 60) + "m";
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool enabled, Clock clock)
    : err_(err), enabled_(enabled), clock_(std::move(clock)), start_(clock_()) {}

std::string ProgressLine::Text(size_t done, size_t total, double seconds) {
    // Before any time has passed the rate is 0 and the time left is "?".
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const std::string left = rate > 0 ? Duration(static_cast<double>(total - done) / rate) : "?";
    return T("{{.Done}}/{{.Total}} changes, {{.Rate}}/s, {{.Left}} left",
             {{"Done", std::to_string(done)},
              {"Total", std::to_string(total)},
              {"Rate", std::to_string(std::llround(rate))},
              {"Left", left}});
}

void ProgressLine::Update(size_t done, size_t total) {
    if (!enabled_) return;
    const auto now = clock_();
    // Skipped only when already drawn, less than 250 ms since the last draw, and not finished. The
    // first update and the one with done equal to total are always drawn.
    if (drawn_ && now - last_ < kRedrawEvery && done < total) return;
    last_ = now;
    drawn_ = true;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Back to the line's start, the text, then clear what a longer text left.
    err_ << '\r' << Text(done, total, seconds) << "\x1b[K" << std::flush;
}

void ProgressLine::Clear() {
    if (!enabled_ || !drawn_) return;
    // Erases only a line that is on screen, so a run that drew nothing leaves the stream
    // untouched.
    err_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
}

}  // namespace plugin::commands::zonefile
