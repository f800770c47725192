#include "geometry/result_text.h"
