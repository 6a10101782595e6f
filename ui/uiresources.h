#pragma once

// Registers the compiled-in images (icons, flags, images). They live in the
// static GUI library, whose unreferenced parts the linker drops: every user of
// the images calls this first. Calling it again does nothing.
void initUiResources();
