// Reads the PNGs the tests compare (8-bit RGB or RGBA, not interlaced: what the game and
// Chromium write) into RGBA pixels, and measures how far two pictures differ.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export function readPng(source) {
  const bytes = typeof source === 'string' ? readFileSync(source) : source;
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error('unsupported PNG form');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0, b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      out[i] = (line[i] + predicted) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) rgba[(y * width + x) * 4 + k] = k < channels ? out[x * channels + k] : 255;
    previous = out;
  }
  return { width, height, rgba };
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The mean difference of the colour channels (0..255) and the share of pixels where some
// channel differs by more than `threshold`.
export function compare(one, other, threshold = 32) {
  if (one.width !== other.width || one.height !== other.height)
    throw new Error(`sizes differ: ${one.width}x${one.height} and ${other.width}x${other.height}`);
  let total = 0, differing = 0;
  for (let p = 0; p < one.width * one.height; ++p) {
    let worst = 0;
    for (let k = 0; k < 3; ++k) {
      const d = Math.abs(one.rgba[p * 4 + k] - other.rgba[p * 4 + k]);
      total += d;
      worst = Math.max(worst, d);
    }
    if (worst > threshold) ++differing;
  }
  const pixels = one.width * one.height;
  return { meanDifference: total / (pixels * 3), differingShare: differing / pixels };
}
