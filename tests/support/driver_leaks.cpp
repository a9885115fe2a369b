// Every test program's leak report leaves out what the software GL driver keeps for itself: it
// makes some of its records with no pointer left that the leak checker can see, and frees them
// with the process. Our own objects, GL names included, are still reported where they leak.

extern "C" const char* __lsan_default_suppressions();  // NOLINT(bugprone-reserved-identifier)

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:swrast_dri.so\n";
}
