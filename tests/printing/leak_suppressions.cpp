// fontconfig, loaded by cairo for the PDF pages, keeps its font caches until
// the process ends; the leak checker of the sanitizer build would report
// them as leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
