#ifndef INSTALLSCOPE_H
#define INSTALLSCOPE_H

// Installs an implementation of one of the program's dialog interfaces
// (ComputeDialogs, FaultLocationDialogs, FormulaDialogs) for the object's
// lifetime; the handler in force before comes back afterwards.
template <class Interface, class Implementation>
class InstallScope
{
public:
    InstallScope() : m_previous(Interface::instance()) { Interface::install(&m_handler); }
    ~InstallScope() { Interface::install(m_previous); }
    InstallScope(const InstallScope&) = delete;
    InstallScope& operator=(const InstallScope&) = delete;

private:
    Interface* m_previous;
    Implementation m_handler;
};

#endif // INSTALLSCOPE_H
