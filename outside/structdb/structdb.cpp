// The structure database of a compiled program. The compiler stand-in writes
// the structure-analysis file itself; callers only check that this library is
// present in the product folder, so it carries no entry points.
namespace {
[[maybe_unused]] const char kLibraryName[] = "structdb";
}  // namespace
