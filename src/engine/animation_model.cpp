// The clips of a model as curve definitions of an Animation component (see animation.h).
#include "engine/animation.h"
#include "engine/model.h"

namespace morgla {

// Turns definitions that borrow a model's clip into plain curve JSON, the same form as
// hand-written ones. A first pass looks for a "modelClip"; without one the input is returned
// unchanged and no model is fetched. Otherwise the model is fetched once, and each borrowing
// definition is copied and gains one curve per channel. Problems are appended to the caller's list
// and do not stop the remaining definitions.
json Animation::withModelClips(const json& definitions, std::vector<std::string>& problems) const {
    if (!definitions.is_object()) return definitions;
    bool any = false;
    for (auto& [name, def] : definitions.items())
        if (def.is_object() && def.contains("modelClip")) any = true;
    if (!any) return definitions;

    // Stays null when no model is named or loading fails; the lookups below are then skipped, so
    // that failure is reported once rather than per clip.
    std::shared_ptr<const ModelData> data;
    if (model.empty()) {
        problems.push_back("a clip names a \"modelClip\" but the component names no \"model\"");
    } else {
        try {
            data = Models::get(model);
        } catch (const ModelError& e) {
            problems.push_back(std::string("model: ") + e.what());
        }
    }
    json out = json::object();
    for (auto& [name, def] : definitions.items()) {
        if (!def.is_object() || !def.contains("modelClip")) {
            out[name] = def;
            continue;
        }
        json d = def;
        d.erase("modelClip");
        // Curves written in the definition stay first; the model's are appended after them.
        if (!d.contains("curves")) d["curves"] = json::array();
        const json& mc = def["modelClip"];
        const ModelClip* clip = nullptr;
        if (!mc.is_string())
            problems.push_back("clip \"" + name +
                               "\": \"modelClip\" must be the name of a clip of the model");
        else if (data && !(clip = data->findClip(mc.get<std::string>())))
            problems.push_back("clip \"" + name + "\": " + data->file + " has no clip \"" +
                               mc.get<std::string>() + "\"");
        if (clip) {
            for (const auto& ch : clip->channels) {
                json c;
                const std::string& path = data->nodes[ch.node].path;
                // With modelRoot "MorglaFigure" and node path "Hips/Spine" the target is
                // "MorglaFigure/Hips/Spine".
                c["target"] = modelRoot.empty() ? path : modelRoot + "/" + path;
                int width = 3;
                switch (ch.property) {
                    case ModelChannel::Property::Position:
                        c["property"] = "position";
                        break;
                    case ModelChannel::Property::Rotation:
                        c["property"] = "quaternion", width = 4;
                        break;
                    case ModelChannel::Property::Scale:
                        c["property"] = "scale";
                        break;
                }
                c["interpolation"] = ch.step ? "step" : "linear";
                json keys = json::array();
                for (size_t k = 0; k < ch.times.size(); ++k) {
                    json v = json::array();
                    // Values lie flat, width numbers per key: key 2 of a rotation reads values 8
                    // to 11.
                    for (int i = 0; i < width; ++i) v.push_back(ch.values[k * width + i]);
                    keys.push_back(json::array({ch.times[k], v}));
                }
                c["keys"] = std::move(keys);
                d["curves"].push_back(std::move(c));
            }
            if (!d.contains("length")) d["length"] = clip->length;
        }
        // Reached even when the model clip was not found, so the definition keeps its own curves
        // and events.
        out[name] = std::move(d);
    }
    return out;
}

}  // namespace morgla
