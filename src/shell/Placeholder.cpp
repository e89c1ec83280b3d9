// Placeholder until the windows are in.
