// The title's pictures (Module.velmoraTitlePictures, which the build writes
// before this file): fetched from beside the page as soon as the page's
// script runs, beside its data file, and decoded by the browser's own PNG
// decoder off the page's thread while the program is still compiling and
// starting. Each file is written into the page's file system, as the data
// file's are, so the game reads and checks it as any other; its pixels
// wait in Module.velmoraPictures for the asset loader (page_pictures.h),
// which takes them instead of decoding the file again. The game starts once
// every one has come and been decoded, or failed to, which it waits for
// only after it has made its renderer: a picture the browser could not
// decode is decoded by the game, and one that did not come is missing, each
// as any other picture would be.
(function () {
  const names = Module.velmoraTitlePictures || [];
  const pictures = new Map(); // path in the file system -> { width, height, pixels }
  Module.velmoraPictures = pictures;
  Module.velmoraPicturesTaken = [];

  // Straight RGBA, rows top to bottom, as the game's decoder gives them, or
  // null. The frame is copied out in its own channel order and put in
  // order here: the browser's conversion to RGBA on the way out goes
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
      const pixels = new Uint8Array(width * height * 4);
      return image.copyTo(pixels, { layout: [{ offset: 0, stride: width * 4 }] }).then(function () {
        image.close();
        const swap = order[0] === "B";
        const opaque = order[3] === "X";
        if (swap || opaque) {
          const words = new Uint32Array(pixels.buffer); // little-endian: R is the low byte
          for (let i = 0; i < words.length; ++i) {
            let v = words[i];
            if (swap) v = (v & 0xff00ff00) | ((v & 0xff) << 16) | ((v >>> 16) & 0xff);
            if (opaque) v |= 0xff000000;
            words[i] = v;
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

  const arrived = Promise.all(names.map(function (name) {
    return fetch("assets/" + encodeURIComponent(name))
      .then(function (response) {
        if (!response.ok) throw new Error("status " + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        const file = new Uint8Array(bytes);
        return decode(bytes).then(function (picture) {
          return { path: "/assets/" + name, file: file, picture: picture };
        });
      })
      .catch(function () {
        return null; // the game says which picture it does not find
      });
  }));

  // The game starts once they have come or failed to (main.cpp); it made
  // its renderer meanwhile, which waits on the browser, not on them. They
  // are written into its file system then.
  Module.velmoraTitlePicturesSettled = function (start) {
    arrived.then(function (all) {
      FS.createPath("/", "assets", true, true);
      for (const one of all) {
        if (!one) continue;
        FS.writeFile(one.path, one.file);
        if (one.picture) pictures.set(one.path, one.picture);
      }
      start();
    });
  };
})();
