#pragma once

#include <string_view>

// Puts `octets` as the one problem file of a folder and plays it as the game does when that
// folder is its working directory: the list is loaded and the problem chosen (its author, its
// preview, the board reset), then the solved check and the solution peek run, and the problem
// read is written to a file of its own and read back.
//
// Aborts, for the fuzzer to keep the input, when one of these fails:
// - a file within the size bound always reads, whatever its bytes;
// - the problem written and read back equals the one read;
// - the preview, the solved check and the peek refuse the same files, for the same image index;
// - the author is shown even when the figure cannot be drawn, and the peek puts the board back;
// - nothing throws but the game's own failures, ErreurES (and its kinds) and ErreurIndice.
void EssayerFichier(std::string_view octets);
