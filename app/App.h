/*
 * Declares the program's entry point, which returns the process exit code.
 */
#pragma once

namespace App {
int Run(int argc, char** argv);
}
