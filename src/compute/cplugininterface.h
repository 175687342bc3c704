#ifndef CPLUGININTERFACE_H
#define CPLUGININTERFACE_H

#include <QList>
#include <QObject>
#include <QVariant>

#include "paramgroup.h"

class CComtradeFile;

// The interface of every analysis computation. The workbench's runner, the
// fault report and the curve calculation (which also drives objects of
// outside algorithm libraries) reach a computation only through these eight
// operations, so their order after QObject's virtual functions is fixed: an
// outside library's object is called through the same table.
//
// Created without a parent and destroyed through this interface. Every
// implementation holds its own copy of the source record; computed channels
// are appended to that copy and handed out from it.
//
// Parameter lists are passed by address; a ParamGroupList can be passed as
// it is, since it is a QList<ParamGroup>.
class CPluginInterface : public QObject
{
    Q_OBJECT

public:
    CPluginInterface() : QObject(nullptr) {}

    // Settings from the list, by key; a missing key keeps its setting.
    // Returns 0.
    virtual int SetParam(QList<ParamGroup>* list) = 0;
    // The modal parameter dialog, filled from the current settings; the
    // choices are taken back when the user accepts. 0 when accepted, -1 when
    // cancelled or when there is no dialog for the current setting.
    virtual int ParamDialog() = 0;
    // Settings and results into the list. Returns 0.
    virtual int GetParam(QList<ParamGroup>* list) = 0;
    // Copies the source record into the computation's own record; no
    // reference to the caller's record is kept.
    virtual int SetWaveList(CComtradeFile& source) = 0;
    // Fills a freshly constructed, empty record with the time base, the rate
    // table and the output channels. 0 when filled, non-zero when nothing can
    // be delivered.
    virtual int GetWaveList(CComtradeFile* out) = 0;
    // Runs the calculation on the own record. 0 when done, non-zero when the
    // record lacks what it needs.
    virtual int Compute() = 0;
    // Presents the results in the computation's own way (often nothing).
    virtual int ShowResult() = 0;
    // Nothing; always 0.
    virtual int Reserved() = 0;

    // Whether the last Compute refused its input and already told the user
    // why in a box of its own, so that whoever runs it adds none. Kept in a
    // dynamic property: the object's layout and the table of the eight
    // operations stay as outside libraries know them, and their objects,
    // which never set it, read false.
    bool ToldRefusal() const { return property(kToldRefusalProperty).toBool(); }

protected:
    void SetToldRefusal(bool told) { setProperty(kToldRefusalProperty, told); }

private:
    static constexpr const char* kToldRefusalProperty = "toldRefusal";
};

// The two functions an outside algorithm library exports, unmangled, by the
// names "CreatePlugin" and "DestroyPlugin". CreatePlugin stores a new
// computation object at the address it is given (which the caller has set to
// null) and leaves it null when it fails; DestroyPlugin destroys an object
// that the same library created.
using CreatePluginFunction = void (*)(CPluginInterface** object);
using DestroyPluginFunction = void (*)(CPluginInterface* object);

#endif // CPLUGININTERFACE_H
