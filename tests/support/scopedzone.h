// Sets the process's local time zone (TZ) for one scope and puts back what
// was there before, unset included, so that local-time results do not
// depend on the machine.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace dorvan_test {

class ScopedZone {
public:
    explicit ScopedZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        set(tz);
    }
    ~ScopedZone() {
        if (m_old) {
            set(m_old->c_str());
        } else {
            unsetenv("TZ");
            tzset();
        }
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

    static void set(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

}  // namespace dorvan_test
