#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of the process may grow past `octets`: a write beyond it fails with
// EFBIG part way, as on a full disk, instead of raising SIGXFSZ. Both are restored after.
class LimiteDeTaille {
  public:
    explicit LimiteDeTaille(rlim_t octets) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &avant_);
        const rlimit petite{octets, avant_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &petite);
    }
    LimiteDeTaille(const LimiteDeTaille&) = delete;
    LimiteDeTaille& operator=(const LimiteDeTaille&) = delete;
    ~LimiteDeTaille() {
        ::setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }

  private:
    void (*signal_)(int);
    rlimit avant_{};
};
