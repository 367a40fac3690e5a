#include "engine/platform/web/WebAnalyticsOutput.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/sdk/Analytics.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
// A character device: complete lines written to it are logged and appended to localStorage[key].
EM_JS(void, skyvane_analytics_device, (const char* pathText, const char* keyText, int maxLines), {
    var path = UTF8ToString(pathText);
    var key = UTF8ToString(keyText);
    if (FS.analyzePath(path).exists) return;
    var pending = "";
    var decoder = new TextDecoder();
    var store = function(line) {
        console.log("analytics " + line);
        try {
            var old = window.localStorage.getItem(key);
            var lines = old ? old.split("\n").filter(function(l) { return l.length > 0; }) : [];
            lines.push(line);
            if (lines.length > maxLines) lines = lines.slice(lines.length - maxLines);
            window.localStorage.setItem(key, lines.join("\n") + "\n");
        } catch (e) {
            // Storage refused: the console still has the line.
        }
    };
    // A major number of its own (FS.createDevice counts up from 64).
    var id = FS.makedev(199, 0);
    FS.registerDevice(id, {
        open: function(stream) { stream.seekable = false; },
        close: function() {},
        read: function() { return 0; },
        write: function(stream, buffer, offset, length) {
            pending += decoder.decode(buffer.subarray(offset, offset + length), {stream: true});
            var end;
            while ((end = pending.indexOf("\n")) >= 0) {
                var line = pending.substring(0, end);
                pending = pending.substring(end + 1);
                if (line.length > 0) store(line);
            }
            return length;
        }
    });
    FS.mkdev(path, id);
});

namespace Skyvane::Engine {
void WebAnalyticsOutput::Install(const std::string& storageKey) {
    skyvane_analytics_device(DevicePath, storageKey.c_str(), MaxLines);
    Analytics::SetOutput(DevicePath);
}

}  // namespace Skyvane::Engine
