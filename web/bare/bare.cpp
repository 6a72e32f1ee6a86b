// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest emscripten page slate is measured against: it fills the
// canvas once and returns.
#include <emscripten.h>

int main() {
  EM_ASM({
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    context.fillStyle = '#55ffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    window.bareShown = performance.now();
  });
}
