// Descriptors for the record layer's tests: the console is fed its answers
// through a pipe and writes into a memory file, as it does on a real run.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace kt {

// A descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd& operator=(Fd&& o) noexcept {
        reset();
        fd_ = o.fd_;
        o.fd_ = -1;
        return *this;
    }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Both ends of a new pipe.
struct Pipe {
    Fd read, write;
    Pipe() {
        int p[2];
        if (::pipe(p) != 0) throw std::runtime_error("pipe");
        read = Fd(p[0]);
        write = Fd(p[1]);
    }
};

// A pipe that holds `bytes` (at most a pipe's capacity, 64 KiB) and then
// ends: the reading end, with the writing end closed.
inline Fd inputOf(std::string_view bytes) {
    Pipe p;
    if (!bytes.empty() && ::write(p.write.get(), bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        throw std::runtime_error("input too long for a pipe");
    return std::move(p.read);
}

// A new, empty file in memory, a regular file as far as its writer knows.
inline Fd memoryFile() {
    const int fd = memfd_create("kolvane-test", MFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("memfd_create");
    return Fd(fd);
}

// Everything written into the file `fd` so far.
inline std::string contents(int fd) {
    std::string s;
    char buf[1 << 14];
    for (off_t at = 0;;) {
        const ssize_t k = ::pread(fd, buf, sizeof buf, at);
        if (k <= 0) return s;
        s.append(buf, std::size_t(k));
        at += k;
    }
}

}  // namespace kt
