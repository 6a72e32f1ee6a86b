// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser host: what the C++ asks of the JavaScript
// in web/page/slate-page.js. Each call is one function there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace slate::web {

// Shows the 320 x 200 palette indices on the canvas.
void showPixels(const std::uint8_t* pixels);

// The screen's 25 text rows of 40 code page bytes (what the page keeps as
// the screen's text), and what a screen reader is to say now
// (common/text/changed_lines.h), in UTF-8, one line a line: the page puts
// that in its live region.
void showText(std::string_view rows, std::string_view lines);

// Says on the page that slate has ended and how to start it again.
void showEnded();

// Suspends the module until a key is waiting (when wantKey) or timeout_ms
// passed (infinite: no timer at all). Costs the page nothing meanwhile.
void suspend(double timeout_ms, bool wantKey);

// The next key the page took, as program bytes; "" when none waits.
std::string nextKey();

// Plays samples (signed 16 bit, mono) behind what is still sounding.
// Returns the seconds of sound still to play, or -1 when the page has no
// sound yet (before the first key) and the tune passes silently.
double playSamples(const std::int16_t* samples, std::size_t count, int rate_hz);
double soundLeft_s();

// The notice strip under the screen.
void showNotice(std::string_view text, bool failure);

// A laid-out print job for the print dialog (see browser_printer.cpp).
void printPages(const std::string& encoded);

}  // namespace slate::web
