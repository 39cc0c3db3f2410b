/* FreeType's default options, less what needs modules or libraries the web
   build leaves out (compressed and SVG fonts). */
#ifndef FTOPTION_WEB_H_
#define FTOPTION_WEB_H_
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_SVG
#endif
