// The page around the game: checks what the browser offers, downloads the program (game.wasm) and its data
// (game.data) with a progress bar, starts game.js with both, and shows a clear message when anything fails.
// The game calls window.skyvanePage.firstFrame() once it has drawn, and showMessage(text) when it cannot go on.
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var fill = document.getElementById('bar-fill');
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var messageTitle = document.getElementById('message-title');
  var messageText = document.getElementById('message-text');
  var stopped = false;

  function showMessage(text, title) {
    stopped = true;
    messageTitle.textContent = title || 'Skyvane cannot go on';
    messageText.textContent = text;
    message.hidden = false;
    loading.hidden = true;
  }

  window.skyvanePage = {
    showMessage: function (text) { showMessage(text); },
    firstFrame: function () {
      performance.mark('skyvane-first-frame');
      loading.classList.add('done');
      setTimeout(function () { loading.hidden = true; }, 400);
    }
  };

  window.addEventListener('error', function (event) {
    if (!stopped) showMessage(String(event.message || event.error || 'unknown error'), 'Something went wrong');
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (!stopped) showMessage(String((event.reason && event.reason.message) || event.reason), 'Something went wrong');
  });

  // --- What the game needs from the browser -------------------------------------------------------------
  if (typeof WebAssembly !== 'object' || typeof fetch !== 'function') {
    showMessage('This browser cannot run WebAssembly. Open Skyvane in a current Chrome, Firefox or Safari.',
                'Skyvane cannot start');
    return;
  }
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    showMessage('Skyvane draws with WebGL 2, which this browser or device does not offer. ' +
                'Try a current Chrome or Firefox, and check that hardware acceleration is switched on.',
                'WebGL 2 is missing');
    return;
  }
  var lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  probe = null;

  // --- Downloads with progress ---------------------------------------------------------------------------
  var downloads = {};
  function showProgress() {
    var loaded = 0, total = 0, known = true;
    Object.keys(downloads).forEach(function (name) {
      loaded += downloads[name].loaded;
      total += downloads[name].total;
      known = known && downloads[name].total > 0;
    });
    if (known && total > 0) {
      var percent = Math.min(100, Math.round(100 * loaded / total));
      fill.classList.remove('unknown');
      fill.style.width = percent + '%';
      loading.setAttribute('aria-valuenow', String(percent));
      status.textContent = 'Loading… ' + percent + '%';
    } else {
      fill.classList.add('unknown');
      status.textContent = 'Loading… ' + (loaded / 1048576).toFixed(1) + ' MB';
    }
  }

  function download(url) {
    var entry = downloads[url] = {loaded: 0, total: 0};
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      // A compressed transfer reports its compressed length, while the stream yields the unpacked bytes.
      if (!response.headers.get('Content-Encoding')) entry.total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var bytes = new Uint8Array(entry.loaded);
            var at = 0;
            chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
            return bytes.buffer;
          }
          chunks.push(part.value);
          entry.loaded += part.value.length;
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }

  function failed(error) {
    showMessage('The game could not be downloaded (' + (error && error.message ? error.message : error) + '). ' +
                'Check the connection and reload the page.', 'Skyvane cannot start');
  }

  showProgress();
  var program = download('game.wasm').then(function (bytes) {
    // Compile while the data is still arriving.
    return WebAssembly.compile(bytes);
  });
  var data = download('game.data');

  Promise.all([program, data]).then(function (results) {
    if (stopped) return;
    var compiled = results[0], packageData = results[1];
    status.textContent = 'Starting…';
    window.Module = {
      canvas: document.getElementById('canvas'),
      getPreloadedPackage: function () { return packageData; },
      instantiateWasm: function (imports, receive) {
        WebAssembly.instantiate(compiled, imports).then(function (instance) {
          receive(instance, compiled);
        }, function (error) {
          showMessage('The game could not start: ' + error.message, 'Skyvane cannot start');
        });
        return {};
      },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onAbort: function (what) {
        showMessage('The game stopped: ' + what + '. Reload the page to start again.', 'Something went wrong');
      }
    };
    var script = document.createElement('script');
    script.src = 'game.js';
    script.onerror = function () { failed(new Error('game.js')); };
    document.body.appendChild(script);
  }, failed);
})();
