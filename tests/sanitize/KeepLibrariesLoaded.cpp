// Linked into every executable of the sanitizer build (tests and the game the end-to-end scripts run).
// Libraries stay mapped until exit, so the leak check at exit still sees what they hold: the GL driver,
// which EGL unloads when the display is terminated, would otherwise leave its process-lifetime
// allocations as leaks of an unknown module that no suppression can name, and hide ours among them.
extern "C" int dlclose(void*) { return 0; }
