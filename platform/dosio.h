// DOS services through the standard library, with DOS behaviour: text streams (CR dropped on
// read, Ctrl-Z ends the data, LF written as CR LF), seeks in raw bytes, standard output through
// the console's ANSI driver once the console is in use, the command processor, exit handlers and
// the time of day. These share names with the C library, so callers qualify them: dos::fopen.
#pragma once
#include <cstddef>
#include <cstdio>  // EOF, SEEK_SET, SEEK_CUR, SEEK_END

namespace dos {

struct FILE;  // a stream from a fixed table, as DOS had

// "r", "w", "a" open text streams; a "b" in the mode opens a binary stream. nullptr on failure,
// also when a mode that writes meets a symbolic link: it is not followed.
FILE* fopen(const char* name, const char* mode);
int fclose(FILE* stream);
int fgetc(FILE* stream);
char* fgets(char* buffer, int size, FILE* stream);
int fputc(int c, FILE* stream);
int fputs(const char* text, FILE* stream);
int fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* stream);
int fseek(FILE* stream, long offset, int whence);  // raw byte offsets, text mode or not
long ftell(FILE* stream);                          // the raw byte position
int feof(FILE* stream);
int ferror(FILE* stream);
int fflush(FILE* stream);
// Cuts the file to `size` bytes (or grows it with zeros), as DOS's chsize did. What a failed
// write left unwritten is dropped, never written after the cut. 0 on success.
int chsize(FILE* stream, long size);

// Standard output. Unbuffered; before the console is in use it goes to the plain terminal,
// afterwards through the ANSI driver onto the screen.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int puts(const char* text);
int putchar(int c);

int access(const char* name, int mode);  // 0 when the file exists
// The size in bytes of the plain file of that name, or -1 when there is none: nothing, a folder,
// a device, or a link (which is not followed).
long filesize(const char* name);
int unlink(const char* name);            // 0 when deleted
int rename(const char* from, const char* to);

// Claims the current folder, as SHARE's locks claimed a file, until the programs on the machine
// have ended (however they end, also when killed). 0 when claimed, -1 when another program holds
// it. Advisory: it creates no file and binds only programs that ask. Where the folder cannot
// be locked at all, 0, as without SHARE.
int lockfolder();

// Runs "program arg arg..." and waits, as DOS's command processor did: the program is one linked
// into this executable (see run_program), named by its file, which must be in the current
// directory. It runs on the same machine: it finds the screen as it stands and leaves it to the
// caller. The result is its exit status; a program that is not there prints
// "Bad command or file name" and gives -1.
int system(const char* command);

[[noreturn]] void exit(int status);  // runs the atexit handlers, newest first
int atexit(void (*handler)());

// Ctrl-Break ends the program as exit() does, with this status: 0 unless the program sets
// another, which lasts until it ends. Gives the status it replaces.
int setbreakstatus(int status);
// What the front-ends do on Ctrl-Break, and when the terminal hangs up (the user leaving).
[[noreturn]] void ctrlbreak();

struct time {
    unsigned char ti_min;
    unsigned char ti_hour;
    unsigned char ti_hund;
    unsigned char ti_sec;
};
void gettime(struct time* t);

}  // namespace dos
