// Writes its arguments, one per line, to the file named by $QV_ARGV_OUT, then renames it into place
// so the waiting test never reads half a list. With $QV_ARGV_NAME set, the first line is the name
// it was started under, for a test that puts it on PATH under several names.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
    const char* out = std::getenv("QV_ARGV_OUT");
    if (out == nullptr) return 2;
    const std::string partial = std::string(out) + ".part";
    std::FILE* f = std::fopen(partial.c_str(), "w");
    if (f == nullptr) return 3;
    const int first = std::getenv("QV_ARGV_NAME") != nullptr ? 0 : 1;
    for (int i = first; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return std::rename(partial.c_str(), out) == 0 ? 0 : 4;
}
