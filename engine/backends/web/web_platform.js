// The web platform's side in the page (an Emscripten JavaScript library): the data folder kept
// in IndexedDB, the packaged files fetched in packages, downloads, the page's host object, the
// browser's back gesture, sound after the first tap, and the state the page and its tests read
// from window.moonfeast.
mergeInto(LibraryManager.library, {
  $engWeb__deps: ['$FS', '$IDBFS'],
  $engWeb: {
    page: null,         // window.moonfeast
    dataState: 0,       // 0 reading, 1 read, -1 not kept (no IndexedDB here)
    syncing: false,
    again: false,
    packages: [],       // {name, state: 0 coming, 1 in, -1 failed}
    shared: 0,          // the game's PageShared: the frame count (f64), then the back gestures (i32)
    logLimit: 2000,     // lines kept for the page to read

    keep: function(list, line) {
      list.push(line);
      if (list.length > engWeb.logLimit) list.splice(0, list.length - engWeb.logLimit);
    },

    // Writes the data folder to IndexedDB; a write asked for while one is under way follows it.
    persist: function() {
      var page = engWeb.page;
      if (engWeb.dataState !== 1) return;
      if (engWeb.syncing) {
        engWeb.again = true;
        return;
      }
      engWeb.syncing = true;
      page.syncing = true;
      var done = function(err) {
        engWeb.syncing = false;
        if (err) {
          page.persistFailures++;
          console.warn('moonfeast: the settings could not be kept in this browser: ' + err);
        } else {
          page.persisted++;
        }
        if (engWeb.again) {
          engWeb.again = false;
          engWeb.persist();
        } else {
          page.syncing = false;
        }
      };
      try {
        FS.syncfs(false, done);
      } catch (e) {
        done(e);
      }
    },

    // A package: "MFPK", the index's length (4 bytes, little endian), the index as JSON
    // ([[name, bytes], ...]), then the files' bytes in the index's order.
    unpack: function(buffer, dir) {
      var bytes = new Uint8Array(buffer);
      if (bytes.length < 8 || String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]) !== 'MFPK')
        throw new Error('not a package');
      var indexLength = new DataView(buffer).getUint32(4, true);
      var index = JSON.parse(new TextDecoder().decode(bytes.subarray(8, 8 + indexLength)));
      var at = 8 + indexLength;
      try { FS.mkdirTree(dir); } catch (e) {}
      for (var i = 0; i < index.length; ++i) {
        var name = index[i][0], size = index[i][1];
        if (typeof name !== 'string' || name.indexOf('/') >= 0 || name === '.' || name === '..' ||
            !(size >= 0) || at + size > bytes.length)
          throw new Error('a broken index entry ' + JSON.stringify(index[i]));
        FS.writeFile(dir + '/' + name, bytes.subarray(at, at + size));
        at += size;
      }
      return index.length;
    },
  },

  // Sets up window.moonfeast, the back gesture and the sound's first tap. `shared` is the
  // game's PageShared, read and written here without a call each frame.
  eng_web_setup__deps: ['$engWeb'],
  eng_web_setup: function(shared) {
    var page = window.moonfeast = window.moonfeast || {};
    engWeb.page = page;
    engWeb.shared = shared;
    page.state = 'loading';
    // The frames run so far, as the game counts them.
    Object.defineProperty(page, 'frames', {
      get: function() { return HEAPF64[engWeb.shared >> 3]; },
      enumerable: true,
      configurable: true,
    });
    page.log = [];
    page.trace = [];
    page.downloads = [];
    page.packages = {};
    page.persisted = 0;
    page.persistFailures = 0;
    page.syncing = false;
    page.waiting = false;
    page.modal = page.modal || false;
    page.step = function(n) { return Module['_eng_web_step'](n | 0); };
    page.plan = function(text) {
      var plan = Module['ccall']('eng_web_script_plan', 'string', ['string'], [text]);
      return JSON.parse(plan);
    };

    // Browsers start sound only after a gesture. SDL resumes on its own listeners, which a
    // tablet's touchstart does not count as one; a tap's end, a click or a key does.
    var wake = function() {
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
      // The back gesture: one page entry of our own to come back to. Added at the first
      // gesture, because browsers pass over entries that a page added by itself.
      if (!page.trapped) {
        page.trapped = true;
        history.pushState({moonfeast: true}, '');
      }
    };
    ['pointerup', 'touchend', 'mouseup', 'keydown'].forEach(function(type) {
      document.addEventListener(type, wake, true);
    });
    // A hidden page is silent (the game itself leaves its sound alone in the background).
    document.addEventListener('visibilitychange', function() {
      var sdl = Module['SDL2'], audio = sdl && sdl.audioContext;
      if (!audio || page.leaving) return;
      if (document.hidden && audio.state === 'running') {
        page.silencedWhileHidden = true;
        audio.suspend();
      } else if (!document.hidden && page.silencedWhileHidden) {
        page.silencedWhileHidden = false;
        audio.resume();
      }
    });
    window.addEventListener('popstate', function() {
      // Leaving goes back entry by entry, until it reaches the page before the game.
      if (page.leaving) {
        history.back();
        return;
      }
      history.pushState({moonfeast: true}, '');
      // An open page dialog takes the gesture itself (it cancels the event).
      if (window.dispatchEvent(new CustomEvent('moonfeast-back', {cancelable: true}))) HEAP32[(engWeb.shared + 8) >> 2]++;
    });
    // Leaving, as the exit dialog's "leave" asks: the game stops and the page says goodbye
    // (the event "moonfeast-left"), then goes back past the game's own entries to the page the
    // game was opened from, if there is one.
    page.leave = function() {
      page.leaving = true;
      Module['pauseMainLoop']();
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext) sdl.audioContext.suspend();
      page.state = 'left';
      window.dispatchEvent(new Event('moonfeast-left'));
      history.back();
    };
  },

  eng_web_event__deps: ['$engWeb'],
  eng_web_event: function(name) {
    window.dispatchEvent(new Event('moonfeast-' + UTF8ToString(name)));
  },

  // window.moonfeast[key] = value (numbers), or text.
  eng_web_report__deps: ['$engWeb'],
  eng_web_report: function(key, value) {
    engWeb.page[UTF8ToString(key)] = value;
  },
  eng_web_report_text__deps: ['$engWeb'],
  eng_web_report_text: function(key, value) {
    engWeb.page[UTF8ToString(key)] = UTF8ToString(value);
  },

  eng_web_log__deps: ['$engWeb'],
  eng_web_log: function(line) {
    var text = UTF8ToString(line);
    engWeb.keep(engWeb.page.log, text);
    console.log(text);
  },
  eng_web_trace__deps: ['$engWeb'],
  eng_web_trace: function(frame, what) {
    engWeb.keep(engWeb.page.trace, frame + ' ' + UTF8ToString(what));
  },

  // The data folder: kept in IndexedDB, read back before the game starts.
  eng_web_mount_data__deps: ['$engWeb'],
  eng_web_mount_data: function(dirPtr) {
    var dir = UTF8ToString(dirPtr);
    try { FS.mkdirTree(dir); } catch (e) {}
    var failed = function(e) {
      engWeb.dataState = -1;
      engWeb.page.dataError = String(e);
    };
    try {
      FS.mount(IDBFS, {}, dir);
      FS.syncfs(true, function(err) {
        if (err) failed(err);
        else engWeb.dataState = 1;
      });
    } catch (e) {
      failed(e);
    }
  },
  eng_web_data_state__deps: ['$engWeb'],
  eng_web_data_state: function() { return engWeb.dataState; },
  // Why the data folder is not kept, into buf (size bytes).
  eng_web_data_error__deps: ['$engWeb'],
  eng_web_data_error: function(buf, size) {
    stringToUTF8(engWeb.page.dataError || '', buf, size);
  },
  eng_web_persist__deps: ['$engWeb'],
  eng_web_persist: function() { engWeb.persist(); },

  // Fetches a package into `dir`; its state is read with eng_web_package_state.
  eng_web_fetch_package__deps: ['$engWeb'],
  eng_web_fetch_package: function(namePtr, urlPtr, dirPtr) {
    var name = UTF8ToString(namePtr), url = UTF8ToString(urlPtr), dir = UTF8ToString(dirPtr);
    var id = engWeb.packages.length;
    var entry = {name: name, state: 0};
    engWeb.packages.push(entry);
    var report = engWeb.page.packages[name] = {state: 'coming', url: url, bytes: 0, files: 0};
    var started = performance.now();
    fetch(url).then(function(r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function(buffer) {
      report.files = engWeb.unpack(buffer, dir);
      report.bytes = buffer.byteLength;
      report.ms = performance.now() - started;
      report.state = 'in';
      entry.state = 1;
    }).catch(function(e) {
      report.state = 'failed';
      report.error = String(e);
      entry.state = -1;
    });
    return id;
  },
  eng_web_package_state__deps: ['$engWeb'],
  eng_web_package_state: function(id) { return engWeb.packages[id].state; },
  eng_web_package_error__deps: ['$engWeb'],
  eng_web_package_error: function(id, buf, size) {
    var report = engWeb.page.packages[engWeb.packages[id].name];
    stringToUTF8((report && report.error) || '', buf, size);
  },

  // Offers a file of the file system as a download named `name`, then removes the file.
  eng_web_download__deps: ['$engWeb'],
  eng_web_download: function(pathPtr, namePtr) {
    var path = UTF8ToString(pathPtr), name = UTF8ToString(namePtr);
    var bytes;
    try {
      bytes = FS.readFile(path);
      FS.unlink(path);
    } catch (e) {
      return 0;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    engWeb.page.downloads.push(name);
    return 1;
  },

  // Calls window[object][method](): 1 called, 0 no such function, -1 it threw.
  eng_web_call_host: function(objectPtr, methodPtr) {
    var host = window[UTF8ToString(objectPtr)], method = UTF8ToString(methodPtr);
    if (!host || typeof host[method] !== 'function') return 0;
    try {
      host[method]();
      return 1;
    } catch (e) {
      console.warn('moonfeast: ' + UTF8ToString(objectPtr) + '.' + method + ' threw: ' + e);
      return -1;
    }
  },

  // True while a page dialog is open over the game: the game then takes no input.
  eng_web_modal__deps: ['$engWeb'],
  eng_web_modal: function() { return engWeb.page.modal ? 1 : 0; },
});
