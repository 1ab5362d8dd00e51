# Prints how long, in milliseconds, the X server has had no input.
import ctypes, sys
x = ctypes.cdll.LoadLibrary('libX11.so.6')
xss = ctypes.cdll.LoadLibrary('libXss.so.1')
class Info(ctypes.Structure):
    _fields_ = [('window', ctypes.c_ulong), ('state', ctypes.c_int), ('kind', ctypes.c_int),
                ('til_or_since', ctypes.c_ulong), ('idle', ctypes.c_ulong), ('eventMask', ctypes.c_ulong)]
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
xss.XScreenSaverAllocInfo.restype = ctypes.POINTER(Info)
xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Info)]
d = x.XOpenDisplay(None)
info = xss.XScreenSaverAllocInfo()
xss.XScreenSaverQueryInfo(d, x.XDefaultRootWindow(d), info)
print(info.contents.idle)
