// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <string>

// Where errors raised in event handlers are reported: the application's error
// box. Without a reporter they are written to the debug output.
using ErrorReporter = std::function<void(const std::string& message)>;
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const std::string& message);

// Runs an event handler's body. An error it raises ends the handler at that
// point and is reported; it never unwinds through the toolkit's own frames,
// which are not built to be unwound.
template <class Handler> void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unknown error");
    }
}
