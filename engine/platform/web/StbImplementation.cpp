// The stb functions the engine uses, compiled into the web build: the desktop links Debian's libstb.so,
// which holds them already, but a host library cannot go into WebAssembly.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
