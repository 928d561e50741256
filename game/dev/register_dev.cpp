/*
 * Enters the map viewer, the notepad and the scratch test scripts in the engine's class database,
 * all through one function that a program calls when it wants them available. The function keeps
 * no state of its own.
 */
#include "game/dev/register_dev.h"

#include "game/dev/MAPA_Viewer.h"
#include "game/dev/Taskrill.h"
#include "game/dev/scratch_motion.h"
#include "game/dev/scratch_text.h"
#include "orv/class_db.h"

namespace orvanta {

void register_dev_classes() {
    // Bound by reference, so the entries go into the shared database. A new developer class needs
    // its header included above, because the template takes the type itself, and a line in this
    // list.
    auto& db = orv::ClassDB::get();
    db.register_class<MAPA_Viewer>();
    db.register_class<Taskrill>();
    // Scratch text and console tests.
    db.register_class<sss>();
    db.register_class<SetResult>();
    db.register_class<Extra_Label>();
    db.register_class<getScroll>();
    db.register_class<GuideMssg>();
    db.register_class<S1>();
    db.register_class<testes_Control>();
    db.register_class<date>();
    db.register_class<debug_SCENA_VAZIA>();
    db.register_class<testeINput>();
    db.register_class<testeRANDOM>();
    db.register_class<testeRadom>();
    // Scratch motion and geometry tests.
    db.register_class<Extra_Camera>();
    db.register_class<Extra_MeshInstance2>();
    db.register_class<testeLerp>();
    db.register_class<testeAlign>();
    db.register_class<testes_MeshInstance>();
    db.register_class<testeLookAt>();
    db.register_class<angulo>();
    db.register_class<polygonTrail>();
    db.register_class<rotateTowards>();
    db.register_class<rotateTowards2>();
    db.register_class<testeExplo>();
    db.register_class<wind>();
}

}  // namespace orvanta
