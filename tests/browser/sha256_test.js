// The page's own SHA-256 (app/web/sha256.js, what it checks its files with over plain HTTP)
// against node's: every length from 0 to 200 bytes, which crosses the padding's edges (55, 56,
// 63, 64 and 119, 120 bytes), and a file's size of a few MB.
// Usage: node sha256_test.js SHA256_JS
'use strict';
const crypto = require('crypto');
const fs = require('fs');

const source = fs.readFileSync(process.argv[2], 'utf8');
const sha256_hex = new Function(`${source}\nreturn sha256_hex;`)();
const wrong = [];
for (const length of [...Array(201).keys(), 3300017]) {
  const bytes = crypto.randomBytes(length);
  const want = crypto.createHash('sha256').update(bytes).digest('hex');
  const got = sha256_hex(new Uint8Array(bytes));
  if (got !== want) {
    wrong.push(`${length} bytes: ${got}, expected ${want}`);
  }
}
if (wrong.length > 0) {
  console.error(`sha256_test: ${wrong.length} lengths hashed wrong, the first:\n  ` +
                wrong.slice(0, 5).join('\n  '));
  process.exit(1);
}
console.log('sha256_test: 202 lengths hashed as node hashes them');
