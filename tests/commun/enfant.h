#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <string>
#include <unistd.h>

// Changes to limits and identity stay in a child process, away from the other tests.  The check
// returns what went wrong, or an empty text.
template <typename Verification> void DansUnEnfant(Verification verification) {
    EXPECT_EXIT(
        {
            const std::string defaut = verification();
            if (!defaut.empty()) std::fprintf(stderr, "%s\n", defaut.c_str());
            std::_Exit(defaut.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Root ignores permission bits, so a refusal can only be seen as an ordinary user.
inline std::string DevenirUtilisateurOrdinaire() {
    if (::geteuid() != 0) return "";
    constexpr uid_t personne = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(personne) != 0 || ::setuid(personne) != 0) {
        return std::string("cannot leave root: ") + std::strerror(errno);
    }
    return "";
}
