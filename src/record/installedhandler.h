#ifndef INSTALLEDHANDLER_H
#define INSTALLEDHANDLER_H

// The "handler in force" of an interface whose base class is what a program
// without windows does, and whose widget implementation the application
// installs at start-up (tests install their own). An interface class
// Handler derives from InstalledHandler<Handler> and gets:
//  - Handler::instance(): the installed handler, else a default-constructed
//    Handler; never null;
//  - Handler::install(handler): installs a handler (not owned); null
//    restores the default.
template <class Handler>
class InstalledHandler
{
public:
    static Handler* instance()
    {
        static Handler fallback;
        Handler* installed = slot();
        return installed ? installed : &fallback;
    }

    static void install(Handler* handler) { slot() = handler; }

private:
    static Handler*& slot()
    {
        static Handler* installed = nullptr;
        return installed;
    }
};

#endif // INSTALLEDHANDLER_H
