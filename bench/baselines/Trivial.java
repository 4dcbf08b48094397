/** The yardstick of the start-up bench: a Java program that starts and ends. */
public final class Trivial {
    private Trivial() {}

    public static void main(String[] args) {
        System.out.println("trivial");
    }
}
