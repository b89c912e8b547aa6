// The title's tagline, drawn from the tagline table.
#pragma once

const char* RandomTagline();
