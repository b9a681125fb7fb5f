#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread checks file permissions as any other
// user does, also as root: the capabilities that override them
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave its effective set and come
// back at the end (they stay permitted). A process without them (not root)
// is left as it is. Through the raw system calls, so that no library is
// needed for two flags.
class TWithoutPermissionOverride {
 public:
  TWithoutPermissionOverride() {
    if (Get(FSaved) != 0) return;
    __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) lowered[i] = FSaved[i];
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
      lowered[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    FLowered = Set(lowered) == 0;
  }
  ~TWithoutPermissionOverride() {
    if (FLowered) Set(FSaved);
  }
  TWithoutPermissionOverride(const TWithoutPermissionOverride&) = delete;
  TWithoutPermissionOverride& operator=(const TWithoutPermissionOverride&) = delete;

  // Whether the overrides are out of the effective set now (or never were in it).
  bool Checked() const {
    return FLowered || !Has(CAP_DAC_OVERRIDE);
  }

 private:
  static int Get(__user_cap_data_struct* Data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return static_cast<int>(::syscall(SYS_capget, &header, Data));
  }
  static int Set(const __user_cap_data_struct* Data) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return static_cast<int>(::syscall(SYS_capset, &header, Data));
  }
  bool Has(int Capability) const {
    return (FSaved[CAP_TO_INDEX(Capability)].effective & CAP_TO_MASK(Capability)) != 0;
  }

  __user_cap_data_struct FSaved[_LINUX_CAPABILITY_U32S_3] = {};
  bool FLowered = false;
};
