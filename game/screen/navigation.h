// Scenes of the activities that the activity selection opens. Each activity defines its own
// maker next to its screen (a scene built by its createScene); nullptr means "not ready",
// and the activity selection then stays where it is.
#pragma once

namespace eng { class Scene; }

eng::Scene* make_dressup_scene();  // defined in game/dressup
eng::Scene* make_photo_scene();    // defined in game/photo
