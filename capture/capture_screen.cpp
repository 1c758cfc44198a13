#include "capture/capture_screen.h"
