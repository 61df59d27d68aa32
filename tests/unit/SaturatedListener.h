#pragma once

// A TCP listener on 127.0.0.1 whose one place in the queue is taken: it
// answers no further connection request, which the system would send again
// and again for about two minutes. Closed with the object.
class SaturatedListener {
public:
    // port 0: one that the system picks.
    explicit SaturatedListener(int port = 0);
    ~SaturatedListener();
    SaturatedListener(const SaturatedListener&) = delete;
    SaturatedListener& operator=(const SaturatedListener&) = delete;

    // False when the port was taken.
    bool listening() const { return port > 0; }

    int port = 0;

private:
    int listener = -1;
    int queued = -1;
};

// Connection requests from this machine to the port on 127.0.0.1 that still
// wait for an answer (state SYN_SENT in the system's TCP table).
int connectionRequestsWaitingOn(int port);
