// A shared library without the factory, for the "missing factory" test.
extern "C" int TavexSomethingElse() {
    return 1;
}
