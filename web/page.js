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
      keepOffline();
    }
  };

  // A hosting app's way in (back, pause, resume). The game replaces this once it runs; a pause asked for before
  // then is kept, so the game starts paused. Back before the game runs (still loading, or unable to start) leaves,
  // as Back on the game's menu does.
  window.skyvaneHost = {
    pausedBeforeStart: false,
    back: function () {
      if (window.SkyvaneAndroid && typeof window.SkyvaneAndroid.exitApp === 'function') window.SkyvaneAndroid.exitApp();
      else history.back();
    },
    pause: function () { this.pausedBeforeStart = true; },
    resume: function () { this.pausedBeforeStart = false; }
  };

  // The offline copy of this build (sw.js), set up once the game runs so it never slows the start. Browsers offer
  // service workers on https and on this machine's own addresses only.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    setTimeout(function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('no offline copy: ' + (error && error.message ? error.message : error));
      });
    }, 1000);
  }

  window.addEventListener('error', function (event) {
    if (!stopped) showMessage(String(event.message || event.error || 'unknown error'), 'Something went wrong');
  });
  window.addEventListener('unhandledrejection', function (event) {
    if (!stopped) showMessage(String((event.reason && event.reason.message) || event.reason), 'Something went wrong');
  });

  // --- Downloads with progress, started at once --------------------------------------------------------
  var downloads = {};
  var abort = typeof AbortController === 'function' ? new AbortController() : null;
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
      status.textContent = loaded > 0 ? 'Loading… ' + (loaded / 1048576).toFixed(1) + ' MB' : 'Loading…';
    }
  }

  // The response's body, counted into the progress bar as it arrives.
  function counted(url) {
    var entry = downloads[url] = {loaded: 0, total: 0};
    return fetch(url, abort ? {signal: abort.signal} : {}).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      // A compressed transfer reports its compressed length, while the stream yields the unpacked bytes: the bar
      // cannot tell how far it is, so the body goes to the game untouched (no pump through this page's thread,
      // which the graphics start-up holds up), and the bar sweeps.
      if (response.headers.get('Content-Encoding')) {
        entry.loaded = entry.total = 0;
        return response;
      }
      entry.total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader || typeof ReadableStream !== 'function') return response;
      var reader = response.body.getReader();
      var stream = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            entry.loaded += part.value.length;
            showProgress();
            controller.enqueue(part.value);
          });
        },
        cancel: function (reason) { return reader.cancel(reason); }
      });
      return new Response(stream, {headers: {'Content-Type': response.headers.get('Content-Type') || ''}});
    });
  }

  var program = null, data = null;
  if (typeof WebAssembly === 'object' && typeof fetch === 'function') {
    showProgress();
    // The program compiles while it downloads, where the browser can.
    program = counted('game.wasm').then(function (response) {
      if (typeof WebAssembly.compileStreaming === 'function' && /application\/wasm/.test(response.headers.get('Content-Type'))) {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    data = counted('game.data').then(function (response) { return response.arrayBuffer(); });
  }

  function stopDownloads() {
    if (abort) abort.abort();
    [program, data].forEach(function (p) { if (p) p.catch(function () {}); });
  }

  // --- What the game needs from the browser -------------------------------------------------------------
  if (!program) {
    showMessage('This browser cannot run WebAssembly. Open Skyvane in a current Chrome, Firefox or Safari.',
                'Skyvane cannot start');
    return;
  }
  // The game's own context, made here with the attributes the game asks for (the game then gets this one): where
  // there is none, say so before anything else happens. Made in the next task, once the downloads are on their way,
  // because making it holds the page up while the browser starts its graphics process.
  var checked = new Promise(function (resolve) {
    setTimeout(function () {
      var gl = document.getElementById('canvas').getContext('webgl2', {
        alpha: false, depth: true, stencil: false, antialias: true, premultipliedAlpha: false,
        preserveDrawingBuffer: false, powerPreference: 'high-performance'
      });
      performance.mark('skyvane-context');
      if (!gl) {
        stopDownloads();
        showMessage('Skyvane draws with WebGL 2, which this browser or device does not offer. ' +
                    'Try a current Chrome or Firefox, and check that hardware acceleration is switched on.',
                    'WebGL 2 is missing');
      }
      resolve(!!gl);
    }, 0);
  });

  function failed(error) {
    if (stopped) return;
    showMessage('The game could not be downloaded (' + (error && error.message ? error.message : error) + '). ' +
                'Check the connection and reload the page.', 'Skyvane cannot start');
  }

  Promise.all([program, data, checked]).then(function (results) {
    if (stopped || !results[2]) return;
    performance.mark('skyvane-downloaded');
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
      onRuntimeInitialized: function () { performance.mark('skyvane-runtime'); },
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
