package quilltest;

// Static methods the host tests call through JNI; the test reads the fields back.
public final class HostProbe {
    public static int pings = 0;
    public static String lastText = null;
    public static String lastThread = null;

    private HostProbe() {}

    public static void ping() {
        pings++;
        lastThread = Thread.currentThread().getName();
    }

    public static void echo(String text) {
        lastText = text;
    }

    public static void boom() {
        throw new IllegalStateException("thrown on purpose");
    }
}
