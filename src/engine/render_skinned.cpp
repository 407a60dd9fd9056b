// The 3D pass's skinned figures: one draw per colour of the model, bent in the vertex shader.
#include <iostream>
#include <set>

#include "engine/render_gl_internal.h"
#include "engine/skinned.h"

namespace morgla::gl {

// Walks the registered skinned renderers and draws those that belong to the asked pass, opaque or
// see-through, and pass the frustum and room tests. A model's buffers are made when a figure using
// it first gets that far, then shared through skinMeshes_ by the figures with the same model. Bone
// matrices, lights and tint are set anew for each figure, as they differ between figures of one
// model.
void SceneRenderer::drawSkinned(const Frustum& frustum, bool seeThrough, TextureCache& textures) {
    // Remembers which renderers were reported, so the message does not repeat each frame.
    static std::set<const void*> warned;
    GLuint bound = 0;
    for (SkinnedMeshRenderer* r : RenderRegistry::instance().skinned) {
        const ModelData* model = r->modelData();
        if (!model) continue;
        ShaderKind shader;
        if (!shaderKindOf(r->shader, shader)) shader = ShaderKind::Lit;
        bool transparent = shader == ShaderKind::Transparent || shader == ShaderKind::TransparentVertexLit;
        if (transparent != seeThrough) continue;
        // The joint matrices go into a shader array of limited length, so a larger model is left
        // out whole.
        if (model->joints.size() > size_t(kMaxSkinBones)) {
            if (warned.insert(r).second)
                std::cerr << "morgla: " << model->file << " has more than " << kMaxSkinBones
                          << " joints; not drawn\n";
            continue;
        }
        Vec4 b = r->bounds();
        if (!frustum.sphereVisible(Vec3(b), b.w)) continue;
        // A centre outside the rooms gives -1, which sphereSeen lets through, so such a figure is
        // culled by the frustum alone.
        const int room = rooms_.roomOfPoint(Vec3(b));
        if (!rooms_.sphereSeen(room, Vec3(b), b.w)) continue;

        auto it = skinMeshes_.find(model);
        if (it == skinMeshes_.end()) {
            Mesh m;
            m.indexCount = GLsizei(model->indices.size());
            glGenVertexArrays(1, &m.vao);
            glBindVertexArray(m.vao);
            glGenBuffers(1, &m.vbo);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(model->vertices.size() * sizeof(ModelVertex)),
                         model->vertices.data(), GL_STATIC_DRAW);
            const GLsizei stride = sizeof(ModelVertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, normal));
            glEnableVertexAttribArray(12);
            glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, joints));
            glEnableVertexAttribArray(13);
            glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(ModelVertex, weights));
            // Each vertex takes its part's colour: one draw for the whole figure.
            std::vector<Color> colours(model->vertices.size(), Color{1, 1, 1, 1});
            // Parts are ranges of indices, not vertices: firstIndex 6 with indexCount 3 colours
            // the vertices named by indices 6, 7 and 8. A vertex shared by two parts takes the
            // later part's colour, and one in no part stays white.
            for (const ModelPart& part : model->parts)
                for (uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k)
                    colours[model->indices[k]] = part.color;
            glGenBuffers(1, &m.colours);
            glBindBuffer(GL_ARRAY_BUFFER, m.colours);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colours.size() * sizeof(Color)), colours.data(),
                         GL_STATIC_DRAW);
            glEnableVertexAttribArray(8);
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
            glGenBuffers(1, &m.ibo);
            // The vertex array records this binding, so m.vao must still be bound here; the draw
            // below then needs only the vertex array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(model->indices.size() * sizeof(uint32_t)),
                         model->indices.data(), GL_STATIC_DRAW);
            it = skinMeshes_.emplace(model, m).first;
        }

        bool vertexLit = shader == ShaderKind::VertexLit || shader == ShaderKind::TransparentVertexLit;
        GLuint program = programs_[vertexLit ? 4 : 3];
        if (program != bound) {
            glUseProgram(program);
            bound = program;
        }
        // Opaque and see-through figures share a program, so this is set for each figure, even
        // when the program did not change.
        glUniform1f(glGetUniformLocation(program, "uAlpha"), transparent ? 1.0f : 0.0f);
        r->skinMatrices(skinMatrices_);
        glUniformMatrix4fv(glGetUniformLocation(program, "uBones"), GLsizei(skinMatrices_.size()), GL_FALSE,
                           &skinMatrices_[0][0][0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.white());
        float slots[8];
        pickLights(Vec3(b), b.w, false, room, slots);
        glBindVertexArray(it->second.vao);
        // Attributes 10 and 11 have no array enabled in this vertex array, so the whole figure
        // reads these constant values: the first four light slots in 10, the other four in 11.
        glVertexAttrib4fv(10, slots);
        glVertexAttrib4fv(11, slots + 4);
        glUniform4f(glGetUniformLocation(program, "uTint"), r->color.r, r->color.g, r->color.b, r->color.a);
        glDrawElements(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.instances;
    }
}

}  // namespace morgla::gl
