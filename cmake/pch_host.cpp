// Compiles nothing: it carries the shared precompiled headers.
