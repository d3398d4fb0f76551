#include "app/App.h"

namespace App {
int Run(int, char**) { return 0; }
}
