// Nothing of its own: the target only carries the precompiled Qt headers
// that the test programs reuse.
