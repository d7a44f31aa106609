// The shared library is made of whole archives; this unit only gives it a source.
