// The title's pictures (Module.velmoraTitlePictures, which the build writes
// before this file), decoded by the browser's own PNG decoder off the
// page's thread while the program makes its renderer, which waits on the
// browser for tens of milliseconds. They come in the data file as the
// others do; their pixels wait in Module.velmoraPictures for the asset
// loader (page_pictures.h), which takes them instead of decoding the file
// again. The game starts once every one has been decoded or failed to (it
// asks, main.cpp): a picture the browser could not decode is decoded by
// the game, and one that is not there is missing, as any other would be.
(function () {
  const names = Module.velmoraTitlePictures || [];
  const pictures = new Map(); // path in the file system -> { width, height, pixels }
  Module.velmoraPictures = pictures;
  Module.velmoraPicturesTaken = [];

  // Straight RGBA, rows top to bottom, as the game's decoder gives them, or
  // null. A frame with alpha is copied out in its own channel order and put
  // in order here: the browser's conversion to RGBA on the way out goes
  // through premultiplied values and is a level off at some edges.
  function decode(bytes) {
    if (typeof ImageDecoder !== "function") return Promise.resolve(null);
    let decoder;
    try {
      decoder = new ImageDecoder({ data: bytes, type: "image/png", premultiplyAlpha: "none", colorSpaceConversion: "none" });
    } catch (e) {
      return Promise.resolve(null);
    }
    return decoder.decode().then(function (result) {
      const image = result.image;
      const order = image.format;
      const width = image.displayWidth;
      const height = image.displayHeight;
      if (!/^(RGB|BGR)[AX]$/.test(order) || width !== image.codedWidth || height !== image.codedHeight) {
        image.close();
        return null;
      }
      const opaque = order[3] === "X";
      const swap = !opaque && order[0] === "B";
      const pixels = new Uint8Array(width * height * 4);
      const options = { layout: [{ offset: 0, stride: width * 4 }] };
      if (opaque) options.format = "RGBA";
      return image.copyTo(pixels, options).then(function () {
        image.close();
        if (swap) {
          const words = new Uint32Array(pixels.buffer); // little-endian: R is the low byte
          for (let i = 0; i < words.length; ++i) {
            const v = words[i];
            words[i] = (v & 0xff00ff00) | ((v & 0xff) << 16) | ((v >>> 16) & 0xff);
          }
        }
        return { width: width, height: height, pixels: pixels };
      }, function () {
        image.close();
        return null;
      });
    }).catch(function () {
      return null;
    }).finally(function () {
      decoder.close();
    });
  }

  // Started as the program's runtime is ready, its file system filled from
  // the data file, just before its main runs.
  let settled = Promise.resolve();
  const before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (before) before();
    settled = Promise.all(names.map(function (name) {
      const path = "/assets/" + name;
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return null; // the game says which picture it does not find
      }
      return decode(bytes).then(function (picture) {
        if (picture) pictures.set(path, picture);
      });
    }));
  };
  Module.velmoraTitlePicturesSettled = function (start) {
    settled.then(start, start);
  };
})();
