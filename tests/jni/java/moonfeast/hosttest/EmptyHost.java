// A host class that has none of the host methods.
package moonfeast.hosttest;

public final class EmptyHost {
}
