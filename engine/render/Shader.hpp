// Shader: property name <-> id mapping and the names the standard lit shader reads.
// Look ids up once (`static const int id = Shader::PropertyToID("_BaseColor")`) and pass them to materials and blocks.
#pragma once
#include <string>

namespace Skyvane::Engine {

class Shader {
public:
    // A stable id for a property name, the same for the whole run; new names get new ids.
    static int PropertyToID(const std::string& name);
    // The name behind an id ("" for an unknown id).
    static const std::string& NameOf(int id);

    // Shader names a material may use.
    static constexpr const char* Lit = "Lit";        // sun, shadows, fog
    static constexpr const char* Unlit = "Unlit";    // flat colour with fog: glows, sky props

    // Property names the lit shader reads.
    static constexpr const char* BaseColor = "_BaseColor";          // colour, multiplied with the vertex colour
    static constexpr const char* EmissionColor = "_EmissionColor";  // colour added after lighting
    static constexpr const char* Smoothness = "_Smoothness";        // float 0..1, the sun's highlight
    static constexpr const char* Surface = "_Surface";              // 0 opaque, 1 transparent
    static constexpr const char* SrcBlend = "_SrcBlend";            // BlendMode of the source
    static constexpr const char* DstBlend = "_DstBlend";            // BlendMode of the destination
    static constexpr const char* ZWrite = "_ZWrite";                // 1 writes depth, 0 does not
    static constexpr const char* Cull = "_Cull";                    // 0 off, 1 front, 2 back
    static constexpr const char* AlphaPremultiplyKeyword = "_ALPHAPREMULTIPLY_ON";
    static constexpr const char* ShadowCasterPass = "ShadowCaster";
};

// Blend factors as the material's _SrcBlend/_DstBlend store them.
enum class BlendMode {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// Render queues: opaque geometry is drawn first, transparent (queue above AlphaTestEnd) back to front after it.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

}  // namespace Skyvane::Engine
