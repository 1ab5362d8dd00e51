// WebKit lets code into a web process only as a shared library. All of ours is
// in the executable already, so this library just points there.

void vantorin_initialize_web_extension(void* extension);

void webkit_web_extension_initialize(void* extension) {
  vantorin_initialize_web_extension(extension);
}
