// The program each room is linked into alone, whole, with only the rooms it
// may use (cmake/Rooms.cmake): it is never run; that it links is the check.
int main() { return 0; }
