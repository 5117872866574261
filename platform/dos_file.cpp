// DOS streams over the host's. Text streams drop CR on read and end at Ctrl-Z; they write LF
// as CR LF. Positions and seeks are raw bytes in both kinds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "dosio.h"
#include "machine.h"
#include "process.h"

namespace dos {
namespace {

bool valid(FILE* f) { return f && f->host; }

}  // namespace

FILE* fopen(const char* name, const char* mode) {
    if (!name || !mode || !*name) return nullptr;
    const char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a') return nullptr;
    const bool binary = std::strchr(mode, 'b') != nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    char host_mode[4] = {kind, update ? '+' : 'b', update ? 'b' : '\0', '\0'};
    int flags = update ? O_RDWR : kind == 'r' ? O_RDONLY : O_WRONLY;
    if (kind == 'w') flags |= O_CREAT | O_TRUNC;
    if (kind == 'a') flags |= O_CREAT | O_APPEND;
    // DOS had no links: a write must not land in whatever file a link in the folder names.
    if (kind != 'r' || update) flags |= O_NOFOLLOW;
    Machine& m = machine();
    for (FILE& f : m.streams) {
        if (f.host) continue;
        const int fd = ::open(name, flags | O_CLOEXEC, 0666);
        if (fd < 0) return nullptr;
        std::FILE* h = ::fdopen(fd, host_mode);
        if (!h) {
            ::close(fd);
            return nullptr;
        }
        f = FILE{h, !binary, false, false, m.depth};
        return &f;
    }
    return nullptr;  // too many open files
}

int fclose(FILE* f) {
    if (!valid(f)) return EOF;
    int r = std::fclose(f->host);
    bool failed = r != 0 || f->error;
    *f = FILE{};
    return failed ? EOF : 0;
}

int fgetc(FILE* f) {
    if (!valid(f) || f->eof) {
        if (f) f->eof = true;
        return EOF;
    }
    for (;;) {
        int c = std::fgetc(f->host);
        if (c == EOF) {
            if (std::ferror(f->host)) f->error = true;
            f->eof = true;
            return EOF;
        }
        if (f->text && c == '\r') continue;
        if (f->text && c == 0x1A) {
            f->eof = true;
            return EOF;
        }
        return c;
    }
}

char* fgets(char* buffer, int size, FILE* f) {
    if (!buffer || size <= 0) return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = fgetc(f);
        if (c == EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return n == 0 ? nullptr : buffer;
}

int fputc(int c, FILE* f) {
    if (!valid(f)) return EOF;
    if (f->text && c == '\n' && std::fputc('\r', f->host) == EOF) {
        f->error = true;
        return EOF;
    }
    if (std::fputc(c, f->host) == EOF) {
        f->error = true;
        return EOF;
    }
    return c & 0xFF;
}

int fputs(const char* text, FILE* f) {
    if (!text) return EOF;
    for (const char* p = text; *p; ++p)
        if (fputc(static_cast<unsigned char>(*p), f) == EOF) return EOF;
    return 0;
}

int fprintf(FILE* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return n;
    }
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(s.data(), s.size(), format, again);
    va_end(again);
    s.resize(static_cast<std::size_t>(n));
    return fputs(s.c_str(), f) == EOF ? -1 : n;
}

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* f) {
    if (!valid(f) || !data || size == 0) return 0;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < size; ++j)
            if (fputc(p[i * size + j], f) == EOF) return i;
    return count;
}

int fseek(FILE* f, long offset, int whence) {
    if (!valid(f)) return -1;
    if (std::fseek(f->host, offset, whence) != 0) return -1;
    f->eof = false;
    return 0;
}

long ftell(FILE* f) { return valid(f) ? std::ftell(f->host) : -1L; }
int feof(FILE* f) { return f && f->eof ? 1 : 0; }
int ferror(FILE* f) { return f && f->error ? 1 : 0; }

int fflush(FILE* f) {
    if (!valid(f)) return EOF;
    if (std::fflush(f->host) != 0) {
        f->error = true;
        return EOF;
    }
    return 0;
}

int chsize(FILE* f, long size) {
    if (!valid(f) || size < 0) return -1;
    // Buffered bytes go first, or they would land after the cut; a failed flush drops them.
    if (std::fflush(f->host) != 0) f->error = true;
    return ::ftruncate(::fileno(f->host), size) == 0 ? 0 : -1;
}

int lockfolder() {
    unlockfolder();
    // A lock on the open folder itself, not on a file in it: it needs no write access, leaves
    // nothing behind, and the system lets it go when the process ends, killed or not.
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? -1 : 0;
    }
    machine().folder_lock = fd;
    return 0;
}

void unlockfolder() {
    Machine& m = machine();
    if (m.folder_lock < 0) return;
    ::close(m.folder_lock);
    m.folder_lock = -1;
}

}  // namespace dos
