// Linked into the static plug-in only, whose link wraps these entries of the
// C library (cmake/self_contained.cmake). The bundled TLS and DNS libraries
// reference them, but the plug-in never calls them: names are looked up by
// the process itself (transport/name_resolver.h) and the TLS library loads
// no modules. The C library's versions would pull in its name service and
// its loader of shared objects, which a static binary cannot use safely on a
// machine whose C library differs from the build's; with these stand-ins
// neither is linked at all, and a call fails cleanly.
#include <dlfcn.h>
#include <netdb.h>

#include <cerrno>

extern "C" {

int __wrap_getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** result) {
    if (result) *result = nullptr;
    return EAI_FAIL;
}

void __wrap_freeaddrinfo(addrinfo*) {}

int __wrap_getnameinfo(const sockaddr*, socklen_t, char*, socklen_t, char*, socklen_t, int) { return EAI_FAIL; }

hostent* __wrap_gethostbyname(const char*) {
    h_errno = NO_RECOVERY;
    return nullptr;
}

servent* __wrap_getservbyname(const char*, const char*) { return nullptr; }

int __wrap_getservbyport_r(int, const char*, servent*, char*, size_t, servent** result) {
    if (result) *result = nullptr;
    return ENOENT;
}

void* __wrap_dlopen(const char*, int) { return nullptr; }
void* __wrap_dlsym(void*, const char*) { return nullptr; }
int __wrap_dlclose(void*) { return -1; }
int __wrap_dladdr(const void*, Dl_info*) { return 0; }
char* __wrap_dlerror() {
    static char text[] = "shared objects are not loaded by a static binary";
    return text;
}

}  // extern "C"
