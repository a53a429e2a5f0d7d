// The page's side of recordings, linked into the page's program (--js-library): the parameters
// of the page's address, a recording fetched from the page's own folder, a recorded game offered
// as a file in the free space below the picture, and a replay's end said there. It decides
// nothing itself: the program checks every name and every byte.
mergeInto(LibraryManager.library, {
  // Text to and from the program's UTF-8 on its heap, by the browser's own coders (the
  // runtime's string helpers are not in every emscripten's page by default).
  $quarnixText__deps: ['malloc'],
  $quarnixText: {
    read: function(at) {
      var end = at;
      while (HEAPU8[end] !== 0) {
        end++;
      }
      return new TextDecoder().decode(HEAPU8.subarray(at, end));
    },
    // The bytes, ended by a zero, in size bytes at out at the most: their length.
    put: function(text, out, size) {
      var bytes = new TextEncoder().encode(text);
      var kept = Math.min(bytes.length, size - 1);
      HEAPU8.set(bytes.subarray(0, kept), out);
      HEAPU8[out + kept] = 0;
      return bytes.length;
    },
    // A copy on the heap, which the caller frees.
    copy: function(text) {
      var size = new TextEncoder().encode(text).length + 1;
      var at = _malloc(size);
      this.put(text, at, size);
      return at;
    },
  },

  // The value of the address's parameter NAME, as UTF-8 into OUT (SIZE bytes with its end):
  // its length in bytes, or -1 when the address has no such parameter.
  quarnix_page_parameter__deps: ['$quarnixText'],
  quarnix_page_parameter: function(name, out, size) {
    var value = new URLSearchParams(window.location.search).get(quarnixText.read(name));
    return value === null ? -1 : quarnixText.put(value, out, size);
  },

  // Fetches the file NAME beside the page, at most MOST bytes of it (enough for the program to
  // tell a file too large), and hands it to the program's quarnix_page_fetched: its bytes, or a
  // reason it could not be had.
  quarnix_page_fetch__deps: ['$quarnixText', 'malloc', 'free'],
  quarnix_page_fetch: function(name, most) {
    var file = quarnixText.read(name);
    var url = new URL(encodeURIComponent(file), document.baseURI);
    function give(bytes, error) {
      var at = _malloc(Math.max(bytes ? bytes.length : 0, 1));
      var why = bytes ? 0 : quarnixText.copy(error);
      if (bytes) {
        HEAPU8.set(bytes, at);
      }
      _quarnix_page_fetched(at, bytes ? bytes.length : 0, why);
      _free(at);
      if (why) {
        _free(why);
      }
    }
    fetch(url, {cache: 'no-store'}).then(function(response) {
      if (!response.ok) {
        throw new Error('the host answered ' + response.status +
                        (response.statusText ? ' ' + response.statusText : ''));
      }
      var reader = response.body.getReader();
      var parts = [];
      var got = 0;
      function more() {
        return reader.read().then(function(step) {
          if (!step.done && got < most) {
            parts.push(step.value);
            got += step.value.length;
            return more();
          }
          if (!step.done) {
            reader.cancel();
          }
          var bytes = new Uint8Array(Math.min(got, most));
          var at = 0;
          for (var i = 0; i < parts.length && at < bytes.length; i++) {
            var part = parts[i].subarray(0, bytes.length - at);
            bytes.set(part, at);
            at += part.length;
          }
          return bytes;
        });
      }
      return more();
    }).then(function(bytes) {
      give(bytes, null);
    }, function(error) {
      give(null, String(error && error.message ? error.message : error));
    });
  },

  // The recorded game so far, TEXT (LENGTH bytes), offered as a file by a link below the
  // picture, in place of the one before. On a phone whose browser can share files, a tap on it
  // shares the file (to mail, a chat, or the phone's files); elsewhere it downloads it.
  quarnix_page_offer: function(text, length) {
    var bytes = HEAPU8.slice(text, text + length);
    var stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
    var name = 'quarnix-' + stamp + '.qrec';
    var file = new File([bytes], name, {type: 'text/plain'});
    var link = document.getElementById('recording');
    if (!link) {
      link = document.createElement('a');
      link.id = 'recording';
      link.style.cssText = 'position: fixed; left: 0; right: 0; bottom: 0; padding: 0.6em 1em; ' +
        'color: #0f0; background: #000; font: 16px sans-serif; text-align: center; ' +
        'touch-action: manipulation; -webkit-user-select: none; user-select: none;';
      // The page gives every touch to the game and none to the browser (page_library.js); a
      // touch on the link is the link's, so that a tap on a phone opens it.
      ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
        window.addEventListener(type, function(event) {
          if (event.target === link) {
            event.stopPropagation();
          }
        }, {capture: true});
      });
      link.addEventListener('click', function(event) {
        var shared = link.quarnixFile;
        if (navigator.canShare && navigator.share && navigator.canShare({files: [shared]})) {
          event.preventDefault();
          navigator.share({files: [shared], title: shared.name}).catch(function() {});
        }
      });
      document.body.appendChild(link);
    }
    if (link.href) {
      URL.revokeObjectURL(link.href);
    }
    link.quarnixFile = file;
    link.href = URL.createObjectURL(file);
    link.download = name;
    link.textContent = 'Save the recording of this game (' + Math.ceil(length / 1024) +
                       ' KB), to replay it or send it with a bug report';
  },

  // A replay's end: whether its final record matched the recording's, and the line that says
  // so, shown below the picture and kept as window.quarnixReplay.
  quarnix_page_said__deps: ['$quarnixText'],
  quarnix_page_said: function(matched, line) {
    var text = 'quarnix: ' + quarnixText.read(line);
    window.quarnixReplay = {matched: matched !== 0, line: text};
    console.log(text);
    var said = document.getElementById('replay');
    if (!said) {
      said = document.createElement('div');
      said.id = 'replay';
      said.style.cssText = 'position: fixed; left: 0; right: 0; bottom: 0; padding: 0.6em 1em; ' +
        'color: ' + (matched ? '#0f0' : '#f80') + '; background: #000; ' +
        'font: 16px sans-serif; text-align: center;';
      document.body.appendChild(said);
    }
    said.textContent = text;
  },
});
