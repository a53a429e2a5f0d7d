// The page's side of the browser's desktop: it measures the viewport, places the canvas where
// the program's fit rule (picture_fit.hpp) says, and hands the mouse, the touches and the
// page's visibility to the program. The rule and the mapping back are the program's; nothing
// here decides a size, a place or a role.
mergeInto(LibraryManager.library, {
  $quarnixPage: {
    insets: null,      // an element whose padding is the viewport's safe-area insets
    context: null,     // the canvas's
    image: null,       // image data over the module's memory, for puts
    imageAt: 0,        // where in that memory
    picture: null,     // the picture at its own size, where the canvas holds it enlarged
    pictureContext: null,
    enlarge: 1,        // the canvas's pixels per designed pixel
  },

  // The canvas's pixels become width × height and its place on the page the program's from now
  // on: placed by a transform from the viewport's corner, which keeps fractions of a CSS pixel
  // exact where layout would cut them to 64ths. Whatever may change the viewport or the ratio
  // asks the program for the fit again: a resize, an orientation change, the ratio's own media
  // query (a zoom, another screen).
  quarnix_page_start_fit__deps: ['$quarnixPage'],
  quarnix_page_start_fit: function(width, height) {
    var canvas = Module['canvas'];
    if (quarnixPage.insets) {
      return; // started already: the listeners are in place
    }
    canvas.width = width;
    canvas.height = height;
    var style = canvas.style;
    style.position = 'fixed';
    style.left = '0';
    style.top = '0';
    style.margin = '0';
    style.width = width + 'px';
    style.height = height + 'px';
    style.transformOrigin = '0 0';
    var insets = document.createElement('div');
    insets.style.cssText = 'position: fixed; left: 0; top: 0; width: 0; height: 0; ' +
        'visibility: hidden; pointer-events: none; padding: env(safe-area-inset-top) ' +
        'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(insets);
    quarnixPage.insets = insets;
    function refit() { _quarnix_page_refit(); }
    function watch() {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function() { refit(); watch(); }, {once: true});
    }
    window.addEventListener('resize', refit);
    window.addEventListener('orientationchange', refit);
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', refit);
    }
    watch();
  },

  // The ratio, the viewport in CSS pixels and the safe-area insets (top, right, bottom, left),
  // as seven doubles at out.
  quarnix_page_metrics__deps: ['$quarnixPage'],
  quarnix_page_metrics: function(out) {
    var padding = getComputedStyle(quarnixPage.insets);
    var values = [window.devicePixelRatio || 1,
                  document.documentElement.clientWidth || window.innerWidth,
                  document.documentElement.clientHeight || window.innerHeight,
                  parseFloat(padding.paddingTop) || 0, parseFloat(padding.paddingRight) || 0,
                  parseFloat(padding.paddingBottom) || 0, parseFloat(padding.paddingLeft) || 0];
    for (var i = 0; i < values.length; i++) {
      HEAPF64[(out >> 3) + i] = values[i];
    }
  },

  // The picture's rectangle x, y, w × h in device pixels at that ratio: the canvas moved there
  // and scaled to it. Where the program asks for smoothing, the canvas holds the picture
  // enlarged by a whole number (nearest neighbour) and the browser smooths that down to the
  // rectangle; elsewhere it holds the picture itself, and the browser enlarges it in whole
  // blocks, pixelated. What the canvas shows is kept across a change of the canvas's size.
  quarnix_page_place__deps: ['$quarnixPage'],
  quarnix_page_place: function(x, y, w, h, ratio, enlarge, smooth) {
    var page = quarnixPage;
    var canvas = Module['canvas'];
    if (!page.context) {
      page.context = canvas.getContext('2d', {alpha: false});
      page.picture = document.createElement('canvas');
      page.picture.width = canvas.width;
      page.picture.height = canvas.height;
      page.pictureContext = page.picture.getContext('2d', {alpha: false});
    }
    var width = page.picture.width, height = page.picture.height;
    if (enlarge !== page.enlarge) {
      if (page.enlarge === 1) {
        page.pictureContext.drawImage(canvas, 0, 0); // the picture so far
      }
      canvas.width = width * enlarge; // which clears it, and its context's settings
      canvas.height = height * enlarge;
      page.context.imageSmoothingEnabled = false;
      page.context.drawImage(page.picture, 0, 0, canvas.width, canvas.height);
      page.enlarge = enlarge;
    }
    var style = canvas.style;
    style.width = canvas.width + 'px';
    style.height = canvas.height + 'px';
    style.imageRendering = smooth ? 'auto' : 'pixelated';
    style.transform = 'translate(' + x / ratio + 'px, ' + y / ratio + 'px) scale(' +
        w / (canvas.width * ratio) + ', ' + h / (canvas.height * ratio) + ')';
  },

  // Puts the part x, y, w × h of the picture (width × height canvas pixels at pixels in the
  // module's memory) on the canvas, enlarged where the canvas holds it so. The image data is a
  // view of the memory, made again whenever the memory has grown (a new buffer).
  quarnix_page_put__deps: ['$quarnixPage'],
  quarnix_page_put: function(pixels, width, height, x, y, w, h) {
    var page = quarnixPage;
    var image = page.image;
    if (!image || image.data.buffer !== HEAPU8.buffer || page.imageAt !== pixels) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                            width, height);
      page.image = image;
      page.imageAt = pixels;
    }
    var k = page.enlarge;
    if (k === 1) {
      page.context.putImageData(image, 0, 0, x, y, w, h);
    } else {
      page.pictureContext.putImageData(image, 0, 0, x, y, w, h);
      page.context.imageSmoothingEnabled = false;
      page.context.drawImage(page.picture, x, y, w, h, x * k, y * k, w * k, h * k);
    }
  },

  // The mouse over the canvas, a release anywhere (kinds 0 moved, 1 pressed, 2 released), and
  // every touch on the document, the free space around the picture included, go to the program
  // at their places in the viewport, and none to the browser (no scrolling, zooming,
  // pull-to-refresh, long-press menu or mouse events made up from the touches), each touch with
  // the whole list of the fingers down. The page going away takes every finger.
  quarnix_page_listen_input: function() {
    var canvas = Module['canvas'];
    function mouse(kind, event) {
      _quarnix_page_mouse(kind, event.button, event.clientX, event.clientY);
    }
    canvas.addEventListener('mousemove', function(event) { mouse(0, event); });
    // Its default would start a selection or a middle button's scrolling.
    canvas.addEventListener('mousedown', function(event) {
      event.preventDefault();
      mouse(1, event);
    });
    document.addEventListener('mouseup', function(event) { mouse(2, event); });

    var kinds = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
    var capacity = _quarnix_page_touch_capacity();
    var buffer = _quarnix_page_touch_buffer() >> 3; // a static array's: it never moves
    function touched(event) {
      event.preventDefault();
      var at = buffer;
      var changed = Math.min(event.changedTouches.length, capacity);
      var down = Math.min(event.touches.length, capacity);
      for (var i = 0; i < changed; i++) {
        var t = event.changedTouches[i];
        HEAPF64[at++] = t.identifier;
        HEAPF64[at++] = t.clientX;
        HEAPF64[at++] = t.clientY;
      }
      for (var j = 0; j < down; j++) {
        HEAPF64[at++] = event.touches[j].identifier;
      }
      _quarnix_page_touch(kinds[event.type], event.timeStamp, changed, down);
    }
    var options = {passive: false, capture: true};
    for (var type in kinds) {
      document.addEventListener(type, touched, options);
    }
    // Safari's own pinch events.
    document.addEventListener('gesturestart', function(event) { event.preventDefault(); },
                              options);
    document.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    window.addEventListener('pagehide', function() { _quarnix_page_fingers_gone(); });
  },

  // The page hidden or shown, now and whenever it changes.
  quarnix_page_watch_visibility: function() {
    document.addEventListener('visibilitychange', function() {
      _quarnix_page_shown(document.hidden ? 0 : 1);
    });
    return document.hidden;
  },
});
